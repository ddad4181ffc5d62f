inherited AmountFrm: TAmountFrm
  inherited MainPageControl: TPageControl
    inherited TabSheet1: TTabSheet
      Caption = 'Клиенты'
      inherited pnlFilter: TPanel
        inherited SelectionBox: TRadioGroup
          Items.Strings = (
            'Выделенные'
            'Невыделенные'
            'Все'
            'Предварительно выделенные')
        end
        object InWorkBox: TRadioGroup
          Left = 4
          Top = 124
          Width = 137
          Height = 76
          Caption = 'Состояние клиентов'
          Items.Strings = (
            'В работе'
            'Не в работе'
            'Все')
          ItemIndex = 0
          OnClick = SelectionBoxClick
        end
        object WHOBox: TRadioGroup
          Left = 4
          Top = 204
          Width = 137
          Height = 58
          Caption = 'Клиенты'
          Items.Strings = (
            'Фирмы'
            'Частные лица')
          ItemIndex = 0
          OnClick = SelectionBoxClick
        end
        object gbFirmType: TGroupBox
          Left = 4
          Top = 266
          Width = 137
          Height = 82
          Caption = 'Тип фирмы'
          object chkCTClient: TCheckBox
            Left = 8
            Top = 18
            Width = 121
            Height = 17
            Caption = 'Клиент'
            Tag = 0
            Checked = True
            OnClick = chkCTClientClick
          end
          object chkCTCONSIGNEE: TCheckBox
            Left = 8
            Top = 38
            Width = 121
            Height = 17
            Caption = 'Грузополучатель'
            Tag = 1
            OnClick = chkCTClientClick
          end
          object chkCTBuyer: TCheckBox
            Left = 8
            Top = 58
            Width = 121
            Height = 17
            Caption = 'Покупатель'
            Tag = 2
            OnClick = chkCTClientClick
          end
        end
        object gbOnlineCardType: TcxGroupBox
          Left = 4
          Top = 352
          Width = 137
          Height = 122
          Caption = ' Типы online карт '
          object chkCardTypeA: TCheckBox
            Left = 8
            Top = 18
            Width = 121
            Height = 17
            Caption = 'A'
            OnClick = chkCardTypeClick
          end
          object chkCardTypeB: TCheckBox
            Left = 8
            Top = 38
            Width = 121
            Height = 17
            Caption = 'B'
            OnClick = chkCardTypeClick
          end
          object chkCardTypeC: TCheckBox
            Left = 8
            Top = 58
            Width = 121
            Height = 17
            Caption = 'C'
            OnClick = chkCardTypeClick
          end
          object chkCardTypeD: TCheckBox
            Left = 8
            Top = 78
            Width = 121
            Height = 17
            Caption = 'D'
            OnClick = chkCardTypeClick
          end
          object chkCardTypeF: TCheckBox
            Left = 8
            Top = 98
            Width = 121
            Height = 17
            Caption = 'F'
            OnClick = chkCardTypeClick
          end
        end
      end
      object ToolBar2: TToolBar
        Left = 0
        Top = 0
        Width = 600
        Height = 26
        Align = alTop
        ButtonWidth = 25
        Flat = True
        Images = ImageList1
        object DBNavigator: TDBNavigator
          Left = 0
          Top = 0
          Width = 125
          Height = 22
          DataSource = DataSource1
          VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast, nbRefresh]
        end
        object ToolButton1: TToolButton
          Left = 125
          Top = 0
          Hint = 'Выделить все'
          ImageIndex = 9
          OnClick = ToolButton1Click
        end
        object ToolButton2: TToolButton
          Left = 150
          Top = 0
          Hint = 'Снять выделение'
          ImageIndex = 10
          OnClick = ToolButton2Click
        end
        object ToolButton3: TToolButton
          Left = 175
          Top = 0
          Hint = 'Обратить выделение'
          ImageIndex = 11
          OnClick = ToolButton3Click
        end
        object ToolButton6: TToolButton
          Left = 200
          Top = 0
          Action = SelectClientFromGroup
          Hint = 'Выделить по группе клиентов'
        end
        object ToolButton7: TToolButton
          Left = 225
          Top = 0
          Action = acSetSignPerson
          Caption = 'Определение дополнительных параметров'
          Hint = 'Определение дополнительных параметров'
        end
      end
      object PageControlClient: TPageControl
        Left = 0
        Top = 26
        Width = 600
        Height = 500
        ActivePage = TabAllClients
        Align = alClient
        Style = tsFlatButtons
        OnChange = PageControlClientChange
        object TabAllClients: TTabSheet
          Caption = 'Клиенты'
          object DBGrid_Clients: TDBGrid
            Left = 0
            Top = 0
            Width = 592
            Height = 469
            Align = alClient
            DataSource = DataSource1
            ReadOnly = True
          end
        end
        object TabGroups: TTabSheet
          Caption = 'Группы клиентов'
          object DBGrid_Group: TDBGrid
            Left = 0
            Top = 0
            Width = 592
            Height = 180
            Align = alTop
            DataSource = DS_Group
            ReadOnly = True
          end
          object Splitter1: TSplitter
            Left = 0
            Top = 180
            Width = 592
            Height = 3
            Align = alTop
          end
          object DBNavigator1: TDBNavigator
            Left = 0
            Top = 444
            Width = 592
            Height = 25
            Align = alBottom
            DataSource = DS_GroupItems
            VisibleButtons = [nbFirst, nbPrior, nbNext, nbLast, nbRefresh]
          end
          object DBGrid_GroupItems: TDBGrid
            Left = 0
            Top = 183
            Width = 592
            Height = 261
            Align = alClient
            DataSource = DS_GroupItems
            ReadOnly = True
          end
        end
      end
    end
    inherited TabSheet2: TTabSheet
      inherited pnlLeft: TPanel
        inherited Panel3: TPanel
          inherited RepItemBox: TCheckListBox
            OnClick = RepItemBoxClick
          end
        end
      end
      inherited Panel4: TPanel
        inherited pnlRepParams: TPanel
          inherited ParamPageControl: TPageControl
            inherited TabSheet3: TTabSheet
              Caption = '0'
              inherited ReportItemBox: TGroupBox
                object RG_CrdOrderBy_1: TRadioGroup
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 58
                  Caption = 'Сортировать по:'
                  Items.Strings = (
                    'Графическому номеру'
                    'Дате изъятия')
                  ItemIndex = -1
                  OnClick = RG_CrdOrderBy_1Click
                end
              end
            end
            object TabSheet4: TTabSheet
              Caption = '1'
              OnShow = TabSheet4Show
              object ReportItemBox_2: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object CB_ClientItog: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Подводить итог по клиентам'
                  OnClick = CB_ClientItogClick
                end
                object GroupBox2: TGroupBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 90
                  Caption = ''
                  object CB_SelCards: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'По картам'
                    OnClick = CB_SelCardsClick
                  end
                  object EditPanelCards: TEditPanel
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 41
                    Caption = 'Графические номера:'
                    CanDelete = True
                    OnClick = EditPanelCardsClick
                    OnDeleteClick = EditPanelCardsDeleteClick
                  end
                end
                object CB_Detail: TCheckBox
                  Left = 8
                  Top = 133
                  Width = 424
                  Height = 17
                  Caption = 'Показывать транзакции'
                  OnClick = CB_DetailClick
                end
                object CB_CardsNotTrn: TCheckBox
                  Left = 8
                  Top = 154
                  Width = 424
                  Height = 17
                  Caption = 'Учет карт без транзакций'
                  OnClick = CB_CardsNotTrnClick
                end
                object RG_TypeTrnDate: TRadioGroup
                  Left = 8
                  Top = 175
                  Width = 424
                  Height = 58
                  Caption = 'Учитывать транзакции '
                  Items.Strings = (
                    'По дате обслуживания'
                    'По дате обработки в БД')
                  ItemIndex = 0
                end
                object CB_ClientNewPage: TCheckBox
                  Left = 8
                  Top = 237
                  Width = 424
                  Height = 17
                  Caption = 'Клиент с новой страницы'
                  OnClick = CB_ClientNewPageClick
                end
                object CB_CashSRVItog: TCheckBox
                  Left = 8
                  Top = 258
                  Width = 424
                  Height = 17
                  Caption = 'Итог по услугам кошелька'
                  Hint = 'для ЭК'
                  ShowHint = True
                  OnClick = CB_CashSRVItogClick
                end
                object CheckBoxOnlyAmount: TCheckBox
                  Left = 8
                  Top = 279
                  Width = 424
                  Height = 17
                  Caption = 'Только количество'
                  OnClick = CheckBoxOnlyAmountClick
                end
                object CheckBoxZeroDiscount: TCheckBox
                  Left = 8
                  Top = 300
                  Width = 424
                  Height = 17
                  Caption = 'Показывать нулевые скидки'
                  Checked = True
                end
                object CB_CashSort: TCheckBox
                  Left = 8
                  Top = 321
                  Width = 424
                  Height = 17
                  Caption = 'Сортировка по названию кошелька'
                  OnClick = CB_CashSortClick
                end
                object chbPOSADDRESS: TCheckBox
                  Left = 8
                  Top = 342
                  Width = 424
                  Height = 17
                  Caption = 'Отображать адрес ТО'
                end
                object chbServiceSummary: TCheckBox
                  Left = 8
                  Top = 363
                  Width = 424
                  Height = 17
                  Caption = 'Подводить общий итог по услугам'
                  OnClick = chbServiceSummaryClick
                end
                object chkSeparateFixPrice: TCheckBox
                  Left = 8
                  Top = 384
                  Width = 424
                  Height = 17
                  Caption = 'Разбивать транзакции по ФЦ'
                end
                object chkEXLAmountCardBalanceCONTRACT: TCheckBox
                  Left = 8
                  Top = 405
                  Width = 424
                  Height = 17
                  Caption = 'Выводить договор клиента'
                end
                object chkUseHistoryHolder: TCheckBox
                  Left = 8
                  Top = 426
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать историю держателей'
                  OnClick = chkUseHistoryHolderClick
                end
                object chkUseIBSTrn: TCheckBox
                  Left = 8
                  Top = 447
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать товарные транзакции'
                  Enabled = False
                end
                object rgTypePOS: TRadioGroup
                  Left = 8
                  Top = 468
                  Width = 424
                  Height = 76
                  Caption = 'Учитывать обслуживания на ТО'
                  Items.Strings = (
                    'Своих'
                    'Чужих'
                    'Всех')
                  ItemIndex = 2
                end
                object chkGroupByHolder: TCheckBox
                  Left = 8
                  Top = 548
                  Width = 424
                  Height = 17
                  Caption = 'Группировать по держателям карт'
                  OnClick = chkGroupByHolderClick
                end
                object rgAmountCardBalanceClientSort: TRadioGroup
                  Left = 8
                  Top = 569
                  Width = 424
                  Height = 58
                  Caption = 'Сортировка клиентов'
                  Items.Strings = (
                    'По номеру'
                    'По названию')
                  ItemIndex = 0
                end
                object chkCalcLSKDiscont: TCheckBox
                  Left = 8
                  Top = 631
                  Width = 424
                  Height = 17
                  Caption = 'Разницу цен для ЛСК считать скидкой'
                end
                object chkShowPOSPrise: TCheckBox
                  Left = 8
                  Top = 652
                  Width = 424
                  Height = 17
                  Caption = 'Отображать цену ТО'
                end
                object chkShowPercentComp: TCheckBox
                  Left = 8
                  Top = 673
                  Width = 424
                  Height = 17
                  Caption = 'Отображать компенсацию в процентах'
                end
                object chkShowSigners: TCheckBox
                  Left = 8
                  Top = 694
                  Width = 424
                  Height = 17
                  Caption = 'Подписи сторон'
                end
                object chkHideNullsBalance: TCheckBox
                  Left = 8
                  Top = 715
                  Width = 424
                  Height = 17
                  Caption = 'Не показывать нулевые остатки'
                  Checked = True
                end
                object rgOnlineTrnType3: TRadioGroup
                  Left = 8
                  Top = 736
                  Width = 424
                  Height = 76
                  Caption = 'Выводить online транзакции'
                  Items.Strings = (
                    'Все (online и offline)'
                    'Подтвержденные (online и offline)'
                    'Неподтвержденные (только online)')
                  ItemIndex = 0
                end
                object chkShowVirtCoupons: TCheckBox
                  Left = 8
                  Top = 816
                  Width = 424
                  Height = 17
                  Caption = 'Отображать виртуальные талоны'
                end
              end
            end
            object TabSheet5: TTabSheet
              Caption = '2'
              object ReportItemBox_3: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object GroupBox7: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 87
                  Caption = 'Показывать'
                  object CB_Add: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Пополнение'
                    Checked = True
                  end
                  object CB_Disc: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Списание'
                    Checked = True
                  end
                  object CB_Comp: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Компенсации КВ,ПЦ'
                    Checked = True
                  end
                end
                object chkWithAccountCorrect: TCheckBox
                  Left = 8
                  Top = 109
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать изменения счета по корректировке'
                end
                object chbGetPaymentName: TCheckBox
                  Left = 8
                  Top = 130
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать названия видов изменения счетов'
                end
              end
            end
            object TabSheet6: TTabSheet
              Caption = '3'
              object ReportItemBox_4: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chbNeedForState: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Отображать состояния карт'
                end
                object chkShowLimit: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Отображать лимит'
                  Checked = True
                end
                object grbService: TGroupBox
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 90
                  Caption = 'Выбор услуг'
                  object edpSrvCrd: TEditPanel
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 41
                    Caption = 'Услуги'
                    CanDelete = True
                    OnClick = edpSrvCrdClick
                    OnDeleteClick = edpSrvCrdDeleteClick
                  end
                  object chkShowTotalsCln: TCheckBox
                    Left = 8
                    Top = 63
                    Width = 408
                    Height = 17
                    Caption = 'Подводить итог по клиентам'
                  end
                end
                object chkShowContract1: TCheckBox
                  Left = 8
                  Top = 154
                  Width = 424
                  Height = 17
                  Caption = 'Выводить договор клиента'
                end
              end
            end
            object TabSheet7: TTabSheet
              Caption = '4'
              object ReportItemBox_5: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object GroupBox47: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 108
                  Caption = 'Статус ОИ'
                  object chboxGenerateST: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Сформированные'
                    Checked = True
                  end
                  object chboxSendST: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Отправленные'
                    Checked = True
                  end
                  object chboxRealizedST: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Реализованные'
                    Checked = True
                  end
                  object chboxReturnedST: TCheckBox
                    Left = 8
                    Top = 81
                    Width = 408
                    Height = 17
                    Caption = 'Возвращенные'
                    Checked = True
                  end
                end
                object GroupBox48: TGroupBox
                  Left = 8
                  Top = 130
                  Width = 424
                  Height = 66
                  Caption = 'Тип ОИ'
                  object cbOPType: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Отложенные пополнения'
                    Checked = True
                    OnClick = cbOPTypeClick
                  end
                  object cbOSType: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Отложенные списания'
                    Checked = True
                    OnClick = cbOSTypeClick
                  end
                end
                object rgrpDeadline: TRadioGroup
                  Left = 8
                  Top = 200
                  Width = 424
                  Height = 76
                  Caption = 'По сроку'
                  Items.Strings = (
                    'Все'
                    'Непросроченные'
                    'Просроченные')
                  ItemIndex = 0
                end
              end
            end
            object TabSheet8: TTabSheet
              Caption = '5'
              object GroupBox3: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label1: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object TabSheet9: TTabSheet
              Caption = '6'
              object gbClient: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkClientFullName: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Название для отчета'
                  Checked = True
                end
                object chkClientContract: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Договор'
                  Checked = True
                end
                object chkClientINN: TCheckBox
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 17
                  Caption = 'ИНН'
                  Checked = True
                end
                object chkClientKPP: TCheckBox
                  Left = 8
                  Top = 81
                  Width = 424
                  Height = 17
                  Caption = 'КПП'
                  Checked = True
                end
                object chkClientAddress: TCheckBox
                  Left = 8
                  Top = 102
                  Width = 424
                  Height = 17
                  Caption = 'Адрес'
                  Checked = True
                end
                object chkClientPhone: TCheckBox
                  Left = 8
                  Top = 123
                  Width = 424
                  Height = 17
                  Caption = 'Телефон'
                  Checked = True
                end
                object chkClientFax: TCheckBox
                  Left = 8
                  Top = 144
                  Width = 424
                  Height = 17
                  Caption = 'Факс'
                  Checked = True
                end
                object chkClientMail: TCheckBox
                  Left = 8
                  Top = 165
                  Width = 424
                  Height = 17
                  Caption = 'e-mail'
                  Checked = True
                end
                object chkClientFace: TCheckBox
                  Left = 8
                  Top = 186
                  Width = 424
                  Height = 17
                  Caption = 'Контактное лицо'
                  Checked = True
                end
                object chkClientBank: TCheckBox
                  Left = 8
                  Top = 207
                  Width = 424
                  Height = 17
                  Caption = 'Банк'
                  Checked = True
                end
                object chkClientComent: TCheckBox
                  Left = 8
                  Top = 228
                  Width = 424
                  Height = 17
                  Caption = 'Примечание'
                  Checked = True
                end
                object chkClientManager: TCheckBox
                  Left = 8
                  Top = 249
                  Width = 424
                  Height = 17
                  Caption = 'Менеджер'
                  Checked = True
                end
                object chkClientFactAddress: TCheckBox
                  Left = 8
                  Top = 270
                  Width = 424
                  Height = 17
                  Caption = 'Фактический адрес'
                  Checked = True
                end
                object chkNotEmpty: TCheckBox
                  Left = 8
                  Top = 291
                  Width = 424
                  Height = 17
                  Caption = 'Не выводить пустые данные'
                  Checked = True
                end
                object chkClientCard: TCheckBox
                  Left = 8
                  Top = 312
                  Width = 424
                  Height = 17
                  Caption = 'Карта'
                  Checked = True
                  Visible = False
                end
              end
            end
            object TabSheet10: TTabSheet
              Caption = '7'
              object GroupBox5: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkCardExpense_WrittenOn: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Включая пополнения'
                end
                object chkOutRestAccounFirstServ: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Исходящий остаток счета первой услуги'
                end
                object chkConsiderHistoryCard: TCheckBox
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать историю карт и кошельков'
                end
              end
            end
            object TabSheet11: TTabSheet
              Caption = '8'
              object GroupBox8: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkShowInfoThreshold: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Показывать информационный и сигнальный пороги'
                end
                object edpnlBalanceOfAccountSRV: TEditPanel
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 41
                  Caption = 'Услуги:'
                  CanDelete = True
                  OnClick = edpnlBalanceOfAccountSRVClick
                  OnDeleteClick = edpnlBalanceOfAccountSRVDeleteClick
                end
                object chkBalanceOfAccountRemainsNotNull: TCheckBox
                  Left = 8
                  Top = 84
                  Width = 424
                  Height = 17
                  Caption = 'Не показывать нулевые остатки'
                end
                object chkShowContactInfo: TCheckBox
                  Left = 8
                  Top = 105
                  Width = 424
                  Height = 17
                  Caption = 'Отображать контактную информацию и информацию о превышении порогов'
                end
              end
            end
            object TabSheet12: TTabSheet
              Caption = '9'
              object GroupBox6: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object CheckBoxNoService: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Не показывать обслуживания'
                  OnClick = CheckBoxNoServiceClick
                end
                object RadioGroupClient: TRadioGroup
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 58
                  Caption = 'Сортировать по:'
                  Items.Strings = (
                    'Дате обслуживания'
                    'Услугам')
                  ItemIndex = 0
                end
                object chbServiceSummary9: TCheckBox
                  Left = 8
                  Top = 101
                  Width = 424
                  Height = 17
                  Caption = 'Подводить общий итог по услугам'
                end
                object chbShowImportID: TCheckBox
                  Left = 8
                  Top = 122
                  Width = 424
                  Height = 17
                  Caption = 'Выводить ID импорта клиента'
                end
                object rgOnlineTrnType2: TRadioGroup
                  Left = 8
                  Top = 143
                  Width = 424
                  Height = 76
                  Caption = 'Выводить online транзакции'
                  Items.Strings = (
                    'Все (online и offline)'
                    'Подтвержденные (online и offline)'
                    'Неподтвержденные (только online)')
                  ItemIndex = 0
                end
              end
            end
            object TabSheet13: TTabSheet
              Caption = '10'
              object GroupBox9: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object CheckBoxDetail: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Детализация по времени'
                  Checked = True
                end
                object chkWithAccountCorrectTA: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать изменения счета по корректировке'
                end
              end
            end
            object TabSheet14: TTabSheet
              Caption = '11'
              object GroupBox10: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object GroupBox61: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 108
                  Caption = 'Статус ОИЛ'
                  object chkOILGenerateST: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Сформированные'
                    Checked = True
                  end
                  object chkOILSendST: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Отправленные'
                    Checked = True
                  end
                  object chkOILRealizedST: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Реализованные'
                    Checked = True
                  end
                  object chkOILReturnedST: TCheckBox
                    Left = 8
                    Top = 81
                    Width = 408
                    Height = 17
                    Caption = 'Удаленные'
                    Checked = True
                  end
                end
                object rgOIL: TRadioGroup
                  Left = 8
                  Top = 130
                  Width = 424
                  Height = 76
                  Caption = 'По сроку'
                  Items.Strings = (
                    'Все'
                    'Непросроченные'
                    'Просроченные')
                  ItemIndex = 0
                  OnClick = rgOILClick
                end
              end
            end
            object tsAccClnBlns2: TTabSheet
              Caption = '12'
              object gbAccClnBlns2: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object rgViewAccClnBlns2: TRadioGroup
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 76
                  Caption = '  Показывать операции со счетом  '
                  Items.Strings = (
                    'Пополнение'
                    'Списание'
                    'Пополнение и списание')
                  ItemIndex = 2
                  OnClick = rgViewAccClnBlns2Click
                end
                object rgSortAccClnBlns2: TRadioGroup
                  Left = 8
                  Top = 98
                  Width = 424
                  Height = 58
                  Caption = '  Сортировать по  '
                  Items.Strings = (
                    'Дате'
                    'Клиенту')
                  ItemIndex = 0
                end
                object gbTrnAccClnBlns2: TGroupBox
                  Left = 8
                  Top = 160
                  Width = 424
                  Height = 157
                  Caption = 'Учитывать'
                  object chAccClnBlns2OnlyPostponed: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Только отложенные пополнения'
                    OnClick = chAccClnBlns2OnlyPostponedClick
                  end
                  object gbTrnDetAccClnBlns2: TGroupBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 108
                    Caption = 'Операции'
                    object chAccClnBlns2Postponed: TCheckBox
                      Left = 8
                      Top = 18
                      Width = 392
                      Height = 17
                      Caption = 'Отложенные пополнения'
                      Checked = True
                    end
                    object chAccClnBlns2Correct: TCheckBox
                      Left = 8
                      Top = 39
                      Width = 392
                      Height = 17
                      Caption = 'Изменение счета по корректировке'
                      Checked = True
                    end
                    object chAccClnBlns2Purse: TCheckBox
                      Left = 8
                      Top = 60
                      Width = 392
                      Height = 17
                      Caption = 'Изменение кошелька карты в КВ'
                      Checked = True
                    end
                    object chkReturnAcc: TCheckBox
                      Left = 8
                      Top = 81
                      Width = 392
                      Height = 17
                      Caption = 'Возврат на счет'
                      Checked = True
                    end
                  end
                end
                object chkUseNameForReport: TCheckBox
                  Left = 8
                  Top = 321
                  Width = 424
                  Height = 17
                  Caption = 'Фирмы - использовать "Название для отчетов"'
                  Enabled = False
                  Tag = 2
                end
              end
            end
            object tsAccClnSumBlns2: TTabSheet
              Caption = '13'
              object gbAccClnSumBlns2: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object rgViewAccClnSumBlns2: TRadioGroup
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 76
                  Caption = '  Показывать операции со счетом  '
                  Items.Strings = (
                    'Пополнение'
                    'Списание'
                    'Пополнение и списание')
                  ItemIndex = 2
                  OnClick = rgViewAccClnSumBlns2Click
                end
                object gbTrnAccClnSumBlns2: TGroupBox
                  Left = 8
                  Top = 98
                  Width = 424
                  Height = 157
                  Caption = 'Учитывать'
                  object chAccClnSumBlns2OnlyPostponed: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Только отложенные пополнения'
                    OnClick = chAccClnSumBlns2OnlyPostponedClick
                  end
                  object gbTrnDetAccClnSumBlns2: TGroupBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 108
                    Caption = 'Операции'
                    object chAccClnSumBlns2Postponed: TCheckBox
                      Left = 8
                      Top = 18
                      Width = 392
                      Height = 17
                      Caption = 'Отложенные пополнения'
                      Checked = True
                    end
                    object chAccClnSumBlns2Correct: TCheckBox
                      Left = 8
                      Top = 39
                      Width = 392
                      Height = 17
                      Caption = 'Изменение счета по корректировке'
                      Checked = True
                    end
                    object chAccClnSumBlns2Purse: TCheckBox
                      Left = 8
                      Top = 60
                      Width = 392
                      Height = 17
                      Caption = 'Изменение кошелька карты в КВ'
                      Checked = True
                    end
                    object chAccClnSumBlns2ReturnAcc: TCheckBox
                      Left = 8
                      Top = 81
                      Width = 392
                      Height = 17
                      Caption = 'Возврат на счет'
                      Checked = True
                    end
                  end
                end
                object chkUseNameForReportForSum: TCheckBox
                  Left = 8
                  Top = 259
                  Width = 424
                  Height = 17
                  Caption = 'Фирмы - использовать "Название для отчетов"'
                  Enabled = False
                  Tag = 2
                end
              end
            end
            object TabSheet15: TTabSheet
              Caption = '14'
              object GroupBox11: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label4: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object TabSheet16: TTabSheet
              Caption = '15'
              object GroupBox12: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object GroupBox15: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 129
                  Caption = 'Учитывать'
                  object CheckBoxCorrAccount: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Корректировки счета'
                    Checked = True
                  end
                  object CheckBoxDiscardingAccount: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Списания со счета'
                    Checked = True
                  end
                  object CheckBoxCorrCard: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Корректировки карт'
                    Checked = True
                  end
                  object CheckBoxDiscardingCard: TCheckBox
                    Left = 8
                    Top = 81
                    Width = 408
                    Height = 17
                    Caption = 'Списания с карт'
                    Checked = True
                  end
                  object CheckBoxReturnPostponedAdd: TCheckBox
                    Left = 8
                    Top = 102
                    Width = 408
                    Height = 17
                    Caption = 'Возврат ОП'
                    Checked = True
                  end
                end
              end
            end
            object TabSheet17: TTabSheet
              Caption = '16'
              object GroupBox13: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object CheckBoxCorrection: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать корректировки'
                  Checked = True
                end
                object CheckBoxDiscount: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать компенсации'
                  Checked = True
                end
                object RadioGroupIS_PROCESSING: TRadioGroup
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 58
                  Caption = 'Учитывать транзакции корректировки'
                  Items.Strings = (
                    'По дате обработки в БД'
                    'По дате совершения')
                  ItemIndex = 0
                end
              end
            end
            object TabSheet18: TTabSheet
              Caption = '17'
              object GroupBox14: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object CheckBoxClientPriceTotal: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Только итоги'
                end
              end
            end
            object TabSheet19: TTabSheet
              Caption = '18'
              object gbRep18: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edpEmitentSelect: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Эмитенты:'
                  CanDelete = True
                  OnClick = edpEmitentSelectClick
                  OnDeleteClick = edpEmitentSelectDeleteClick
                end
                object chbTotalsOnly: TCheckBox
                  Left = 8
                  Top = 63
                  Width = 424
                  Height = 17
                  Caption = 'Только итоги'
                end
              end
            end
            object TabSheet20: TTabSheet
              Caption = '19'
              object GroupBox16: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label8: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object TabSheet21: TTabSheet
              Caption = '20'
              object GroupBox17: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chbEmployee: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Персонал'
                end
              end
            end
            object TabSheet22: TTabSheet
              Caption = '21'
              object GroupBox18: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chbIsServicesTotal: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Итог по услугам'
                  OnClick = chbIsServicesTotalClick
                end
                object chkIsClientContract: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Выводить договор клиента'
                end
                object chkUseHolderHistory: TCheckBox
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать историю держателей'
                end
                object chbEXLCardClientsOperationsShowDiscount: TCheckBox
                  Left = 8
                  Top = 81
                  Width = 424
                  Height = 17
                  Caption = 'Показывать скидки'
                end
                object chbEXLCardClientsOperationsShowNDS: TCheckBox
                  Left = 8
                  Top = 102
                  Width = 424
                  Height = 17
                  Caption = 'Отображать НДС'
                end
                object chbEXLCardClientsOperationsShowAddress: TCheckBox
                  Left = 8
                  Top = 123
                  Width = 424
                  Height = 17
                  Caption = 'Отображать название и адрес ТО'
                end
                object rgOnlineTrnType1: TRadioGroup
                  Left = 8
                  Top = 144
                  Width = 424
                  Height = 76
                  Caption = 'Выводить online транзакции'
                  Items.Strings = (
                    'Все (online и offline)'
                    'Подтвержденные (online и offline)'
                    'Неподтвержденные (только online)')
                  ItemIndex = 0
                end
              end
            end
            object TabSheet23: TTabSheet
              Caption = '22'
              object GroupBox19: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkEXLClientCardsServicesCONTRACT: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Выводить договор клиента'
                end
                object chkClCrdServUseHolderHistory: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать историю держателей'
                end
              end
            end
            object TabSheet24: TTabSheet
              Caption = '23'
              object GroupBox20: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chbTotalSRV: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Итог по услугам'
                end
                object grpSetFilterCrdGrp: TGroupBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 90
                  Caption = ''
                  object edtpnlCardGroup: TEditPanel
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 41
                    Caption = 'Группы карт:'
                    CanDelete = True
                    OnClick = edtpnlCardGroupClick
                    OnDeleteClick = edtpnlCardGroupDeleteClick
                  end
                  object chkSetFilterByCrdGrp: TCheckBox
                    Left = 8
                    Top = 63
                    Width = 408
                    Height = 17
                    Caption = 'Установить фильтр'
                    OnClick = chkSetFilterByCrdGrpClick
                  end
                end
              end
            end
            object TabSheet26: TTabSheet
              Caption = '24'
              object GroupBox22: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object gbTakeTrn: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 87
                  Caption = 'Не показывать, если за период не было:'
                  object chkNotViewAccountOut: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Списаний'
                    Checked = True
                  end
                  object chkNotViewAccountIn: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Пополнений'
                    Checked = True
                  end
                  object chkNotViewServicing: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Использований'
                  end
                end
                object edpSrvList2: TEditPanel
                  Left = 8
                  Top = 109
                  Width = 424
                  Height = 41
                  Caption = 'Услуги:'
                  CanDelete = True
                  OnClick = edpSrvList2Click
                  OnDeleteClick = edpSrvList2DeleteClick
                end
                object gbRemainder: TGroupBox
                  Left = 8
                  Top = 154
                  Width = 424
                  Height = 87
                  Caption = 'Учитывать остатки:'
                  object chkRaiseRest: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Сформированные'
                    Checked = True
                    OnClick = chkRaiseRestClick
                  end
                  object chkUseRest: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Использованные'
                    Checked = True
                    OnClick = chkRaiseRestClick
                  end
                  object chkReturnRest: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Возвращенные'
                    Checked = True
                    OnClick = chkRaiseRestClick
                  end
                end
                object chkChangeBeginAccount: TCheckBox
                  Left = 8
                  Top = 245
                  Width = 424
                  Height = 17
                  Caption = 'Изменять начальный остаток при списании'
                end
                object chkServiceItog: TCheckBox
                  Left = 8
                  Top = 266
                  Width = 424
                  Height = 17
                  Caption = 'Подводить итоги'
                end
              end
            end
            object TabSheet25: TTabSheet
              Caption = '25'
              object GroupBox21: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edpSrvList1: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Услуги:'
                  CanDelete = True
                  OnClick = edpSrvList1Click
                  OnDeleteClick = edpSrvList1DeleteClick
                  EditBox.Text = 'Все'
                  EditBox.TextEmpty = 'Все'
                end
                object chkShowTerminalPrice_sumPrice: TCheckBox
                  Left = 8
                  Top = 63
                  Width = 424
                  Height = 17
                  Caption = 'Отображать цену и стоимость ТО'
                end
              end
            end
            object TabSheet27: TTabSheet
              Caption = '26'
              object GroupBox23: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edpTrnType2: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Типы транзакций'
                  CanDelete = True
                  OnClick = edpTrnType2Click
                  OnDeleteClick = edpTrnType2DeleteClick
                  EditBox.Text = 'Все'
                  EditBox.TextEmpty = 'Все'
                end
              end
            end
            object TabSheet28: TTabSheet
              Caption = '27'
              object GroupBox24: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chbWithCorr: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать изменение счета по корректировке'
                end
              end
            end
            object TabSheet29: TTabSheet
              Caption = '28'
              object gbClientTurnOver2: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chbWithCorrClTRNOver2: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать изменение счета по корректировке'
                end
              end
            end
            object tbsTurnoverForBLUBlank: TTabSheet
              Caption = '29'
              object grpbTurnoverForBLUBlank: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label10: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'ОКЮЛП'
                end
                object Label11: TLabel
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 13
                  Caption = 'Лицензия'
                end
                object edtOKED: TEdit
                  Left = 8
                  Top = 52
                  Width = 424
                  Height = 21
                  MaxLength = 20
                end
                object edtLicense: TEdit
                  Left = 8
                  Top = 77
                  Width = 424
                  Height = 21
                  MaxLength = 20
                end
                object chkBluBankUseBuxServiceName: TCheckBox
                  Left = 8
                  Top = 102
                  Width = 424
                  Height = 17
                  Caption = 'Использовать бух. названия услуг'
                end
                object chkRoundVatSumPrice: TCheckBox
                  Left = 8
                  Top = 123
                  Width = 424
                  Height = 17
                  Caption = 'Округлять стоимостные значения до целых'
                  Checked = True
                end
              end
            end
            object tbsPaySheet: TTabSheet
              Caption = '30'
              object grpbPaySheet: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edtpnlAccCngRsnListSecond: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Наличные'
                  CanDelete = True
                  OnClick = edtpnlAccCngRsnListSecondClick
                  OnDeleteClick = edtpnlAccCngRsnListSecondDeleteClick
                end
                object edtpnlAccCngRsnListFirst: TEditPanel
                  Left = 8
                  Top = 63
                  Width = 424
                  Height = 41
                  Caption = 'Банк'
                  CanDelete = True
                  OnClick = edtpnlAccCngRsnListFirstClick
                  OnDeleteClick = edtpnlAccCngRsnListFirstDeleteClick
                end
              end
            end
            object TabSheet30: TTabSheet
              Caption = '31'
              object GroupBox25: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object lbl2: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Рассчитывать скидку как разницу между базовым и дополнительным тарифом ЛСП'
                  FocusControl = chkDiscAsClientTarDif
                  OnClick = lbl2Click
                end
                object chkCertificateActOfSellingEmpty: TCheckBox
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 17
                  Caption = 'Выводить клиентов без транзакций'
                  Checked = True
                end
                object chkUseBuxServiceName: TCheckBox
                  Left = 8
                  Top = 56
                  Width = 424
                  Height = 17
                  Caption = 'Использовать бух. названия услуг'
                end
                object chkIsRound: TCheckBox
                  Left = 8
                  Top = 77
                  Width = 424
                  Height = 17
                  Caption = 'Округлять стоимостные значения до целых'
                  Checked = True
                end
                object chkINN: TCheckBox
                  Left = 8
                  Top = 98
                  Width = 424
                  Height = 17
                  Caption = 'Выводить УНН как ИНН'
                end
                object chkCurrentClientCards: TCheckBox
                  Left = 8
                  Top = 119
                  Width = 424
                  Height = 17
                  Caption = 'Только с учетом текущих карт клиента'
                  Checked = True
                end
                object chkMFO: TCheckBox
                  Left = 8
                  Top = 140
                  Width = 424
                  Height = 17
                  Caption = 'Выводить К/С как МФО'
                  Checked = True
                end
                object chkShowCardHolder: TCheckBox
                  Left = 8
                  Top = 161
                  Width = 424
                  Height = 17
                  Caption = 'Отображать держателей карт'
                end
                object chkShowDiscountVat: TCheckBox
                  Left = 8
                  Top = 182
                  Width = 424
                  Height = 17
                  Caption = 'Отображать НДС скидки'
                end
                object chkDiscAsClientTarDif: TCheckBox
                  Left = 8
                  Top = 203
                  Width = 424
                  Height = 17
                  Caption = ''
                end
              end
            end
            object TabSheet31: TTabSheet
              Caption = '32'
              object GroupBox26: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label5: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object tsClientTariffOnDate: TTabSheet
              Caption = '33'
              object GroupBox27: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object lblClientTarifOnDate: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Дата:'
                end
                object dtsClientTarifOnDate: TDateTimeSelector
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 21
                  Format = 'dd/MM/yyyy HH:mm'
                end
              end
            end
            object tsClientTarifHistory: TTabSheet
              Caption = '34'
              object GroupBox29: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkShowEnteringTariff: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Показывать входящий тариф'
                end
              end
            end
            object TabSheet32: TTabSheet
              Caption = '35'
              object GroupBox28: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object CheckBoxNotONLYACCOUNT: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать остатки на кошельках карт'
                  Checked = True
                  OnClick = CheckBoxNotONLYACCOUNTClick
                end
                object RadioGroupSERVICE: TRadioGroup
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 76
                  Caption = 'Услуги'
                  Items.Strings = (
                    'Без расшифровки'
                    'С расшифровкой'
                    'По документам')
                  ItemIndex = 0
                end
                object CheckBoxUSE_CORR: TCheckBox
                  Left = 8
                  Top = 119
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать изменения счета по корректировке'
                  Checked = True
                end
                object chkUseBadOP_ACT: TCheckBox
                  Left = 8
                  Top = 140
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать сформированные и отправленные ОП'
                end
                object chkUseFCRest_ACT: TCheckBox
                  Left = 8
                  Top = 161
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать остатки ФЦ как средства 1-ого счета'
                end
                object chkShowCreditCard: TCheckBox
                  Left = 8
                  Top = 182
                  Width = 424
                  Height = 17
                  Caption = 'Отображать кредитование по карте'
                  Hint = 'Для включения данной опции необходимо включение "Учитывать остатки на кошельках карт"'
                  ShowHint = True
                end
                object chbNotAdvPayInvoice: TCheckBox
                  Left = 8
                  Top = 203
                  Width = 424
                  Height = 17
                  Caption = 'Не учитывать СФ на авансовые платежи'
                end
              end
            end
            object tsClientList: TTabSheet
              Caption = '36'
              object gbClientList: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edpTrnType: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Типы транзакций'
                  CanDelete = True
                  OnClick = edpTrnTypeClick
                  OnDeleteClick = edpTrnTypeDeleteClick
                  EditBox.Text = 'Все'
                  EditBox.TextEmpty = 'Все'
                end
              end
            end
            object TabSheet33: TTabSheet
              Caption = '37'
              object gbClientOP: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object rgTypeOI: TRadioGroup
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 76
                  Caption = 'Тип ОИ'
                  Items.Strings = (
                    'Отложенные пополнения'
                    'Отложенные списания'
                    'Все')
                  ItemIndex = 0
                end
              end
            end
            object tsCardBalanceClnt: TTabSheet
              Caption = '38'
              object GroupBox30: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label12: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object TabSheet34: TTabSheet
              Caption = '39'
              object GroupBox31: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edpNoticeType: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Типы оповещений'
                  CanDelete = True
                  OnClick = edpNoticeTypeClick
                  OnDeleteClick = edpNoticeTypeDeleteClick
                  EditBox.Text = 'Все'
                  EditBox.TextEmpty = 'Все'
                end
                object rgState: TRadioGroup
                  Left = 8
                  Top = 63
                  Width = 424
                  Height = 76
                  Caption = 'Состояние'
                  Items.Strings = (
                    'Не оповещен'
                    'Оповещен'
                    'Все')
                  ItemIndex = 0
                end
                object GroupBox33: TGroupBox
                  Left = 8
                  Top = 143
                  Width = 424
                  Height = 114
                  Caption = 'Персонал'
                  object edpEmployeCrt: TEditPanel
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 41
                    Caption = 'Создал      '
                    CanDelete = True
                    OnClick = edpEmployeCrtClick
                    OnDeleteClick = edpEmployeCrtDeleteClick
                    EditBox.Text = 'Все'
                    EditBox.TextEmpty = 'Все'
                  end
                  object edpEmployeNotice: TEditPanel
                    Left = 8
                    Top = 63
                    Width = 408
                    Height = 41
                    Caption = 'Оповестил'
                    CanDelete = True
                    OnClick = edpEmployeNoticeClick
                    OnDeleteClick = edpEmployeNoticeDeleteClick
                    EditBox.Text = 'Все'
                    EditBox.TextEmpty = 'Все'
                  end
                end
                object chkShowManager: TCheckBox
                  Left = 8
                  Top = 261
                  Width = 424
                  Height = 17
                  Caption = 'Отображать менеджера клиента'
                end
              end
            end
            object TabSheet35: TTabSheet
              Caption = '40'
              object GroupBox32: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label13: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Крайний срок выставления счета'
                end
                object Label14: TLabel
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 13
                  Caption = 'Количество дней до блокировки'
                end
                object rgNoticeType: TRadioGroup
                  Left = 8
                  Top = 52
                  Width = 424
                  Height = 58
                  Caption = 'Тип оповещения'
                  Items.Strings = (
                    'Превышен ИП'
                    'Превышен СП')
                  ItemIndex = 0
                end
                object edCountDay: TEdit
                  Left = 8
                  Top = 114
                  Width = 424
                  Height = 21
                  MaxLength = 3
                  Text = '3'
                  ReadOnly = True
                end
                object UpDown1: TUpDown
                  Left = 8
                  Top = 139
                  Width = 424
                  Height = 21
                  Associate = edCountDay
                  Min = 1
                  Position = 3
                end
                object dtpEndDay: TDateTimeSelector
                  Left = 8
                  Top = 164
                  Width = 424
                  Height = 21
                  Format = 'dd.MM.yyyy HH:mm'
                  DateTime = 45292.666666666667
                end
                object GroupBox39: TGroupBox
                  Left = 8
                  Top = 189
                  Width = 424
                  Height = 354
                  Caption = 'Фразы для шаблона'
                  object Phrase_0: TEdit
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 21
                    MaxLength = 180
                  end
                  object Phrase_1: TMemo
                    Left = 8
                    Top = 43
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object Phrase_2: TMemo
                    Left = 8
                    Top = 104
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object Phrase_3: TMemo
                    Left = 8
                    Top = 165
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object Phrase_4: TMemo
                    Left = 8
                    Top = 226
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object Phrase_5: TMemo
                    Left = 8
                    Top = 287
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                end
                object GroupBox42: TGroupBox
                  Left = 8
                  Top = 547
                  Width = 424
                  Height = 66
                  Caption = 'Отображать'
                  object chbThresholdShowPhone: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Телефон'
                  end
                  object chbThresholdShowFax: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Факс'
                  end
                end
              end
            end
            object TabSheet36: TTabSheet
              Caption = '41'
              object gbAcceptanceReport: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label15: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Новое название клиента'
                end
                object Label16: TLabel
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 13
                  Caption = 'Название системы'
                end
                object edtNewNameClnt: TEdit
                  Left = 8
                  Top = 52
                  Width = 424
                  Height = 21
                  MaxLength = 255
                end
                object GroupBox4: TGroupBox
                  Left = 8
                  Top = 77
                  Width = 424
                  Height = 87
                  Caption = ''
                  object Label2: TLabel
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 13
                    Caption = 'Дата:'
                  end
                  object chkDateAcRep: TCheckBox
                    Left = 8
                    Top = 35
                    Width = 408
                    Height = 17
                    Caption = 'Дата заявления'
                    Checked = True
                    OnClick = chkDateAcRepClick
                  end
                  object dtsDateAcRep: TDateTimeSelector
                    Left = 8
                    Top = 56
                    Width = 408
                    Height = 21
                    Format = 'dd.MM.yyyy'
                  end
                end
                object edtNameSystem: TEdit
                  Left = 8
                  Top = 168
                  Width = 424
                  Height = 21
                  MaxLength = 140
                  Text = 'Corvane'
                end
              end
            end
            object TabSheet37: TTabSheet
              Caption = '42'
              object GroupBox34: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edpFace: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Контактное лицо'
                  CanDelete = True
                  OnClick = edpFaceClick
                  OnDeleteClick = edpFaceDeleteClick
                end
                object GroupBox35: TGroupBox
                  Left = 8
                  Top = 63
                  Width = 424
                  Height = 111
                  Caption = 'Выбор услуг'
                  object Label17: TLabel
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 13
                    Caption = 'Количество услуги не менее'
                  end
                  object edpServerListBigTrn: TEditPanel
                    Left = 8
                    Top = 35
                    Width = 408
                    Height = 41
                    Caption = 'Услуги'
                    CanDelete = True
                    OnClick = edpServerListBigTrnClick
                    OnDeleteClick = edpServerListBigTrnDeleteClick
                    EditBox.Text = 'Все'
                    EditBox.TextEmpty = 'Все'
                  end
                  object nedBegin: TNumberEdit
                    Left = 8
                    Top = 80
                    Width = 408
                    Height = 21
                    DecimalPlaces = 4
                    MaxLength = 12
                    MaxValue = 1000000000
                  end
                end
              end
            end
            object TabSheet38: TTabSheet
              Caption = '43'
              object gbBalanceFP: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label18: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Дата:'
                end
                object dtsBalanceFPDateOF: TDateTimeSelector
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 21
                  Format = 'dd/MM/yyyy HH:mm:ss'
                end
              end
            end
            object TabSheet39: TTabSheet
              Caption = '44'
              object GroupBox37: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object GroupBox38: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 83
                  Caption = ''
                  object lbl1: TLabel
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 13
                    Caption = 'Показывать клиента, если он включен более, чем в'
                  end
                  object lbl3: TLabel
                    Left = 8
                    Top = 35
                    Width = 408
                    Height = 13
                    Caption = 'групп'
                  end
                  object seCount: TSpinEdit
                    Left = 8
                    Top = 52
                    Width = 408
                    Height = 21
                    MinValue = 0
                    MaxValue = 99999999
                    Value = 0
                  end
                end
              end
            end
            object TabSheet40: TTabSheet
              Caption = '45'
              object GroupBox36: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkNeedForState: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Отображать состояния карт'
                  Checked = True
                end
                object chkShowContract2: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Выводить договор клиента'
                end
              end
            end
            object TabSheet41: TTabSheet
              Caption = '46'
              object GroupBox40: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkShowContractPay: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Отображать оплату договора'
                  Checked = True
                end
                object chkShowContractTotal: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Отображать итоговую реализацию по договору'
                  Checked = True
                end
                object rgContractPrepaymentType: TRadioGroup
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 94
                  Caption = 'Учитывать договора'
                  Items.Strings = (
                    'Все'
                    'Без предоплаты'
                    'С частичной предоплатой'
                    'С полной предоплатой')
                  ItemIndex = 0
                end
                object chkShowAmountTotal: TCheckBox
                  Left = 8
                  Top = 158
                  Width = 424
                  Height = 17
                  Caption = 'Подводить итог по количеству'
                  Checked = True
                end
                object chkShowContractWithoutTrn: TCheckBox
                  Left = 8
                  Top = 179
                  Width = 424
                  Height = 17
                  Caption = 'Отображать договора независимо от наличия обслуживаний'
                end
              end
            end
            object TabSheet42: TTabSheet
              Caption = '47'
              object GroupBox41: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edpanAcquirers: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Эквайеры:'
                  CanDelete = True
                  OnClick = edpanAcquirersClick
                  OnDeleteClick = edpanAcquirersDeleteClick
                end
                object chkTurnoverByAcquirerSrvTotal: TCheckBox
                  Left = 8
                  Top = 63
                  Width = 424
                  Height = 17
                  Caption = 'Итог по услугам'
                end
              end
            end
            object TabSheet43: TTabSheet
              Caption = '48'
              object GroupBox43: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkEXLClientCardCountShowAllClients: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Отображать всех выбранных клиентов'
                end
              end
            end
            object TabSheet44: TTabSheet
              Caption = '49'
              object GroupBox44: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object lblTurnoverByLimitPeriod: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Период'
                end
                object dtpTurnoverByLimitPeriod: TDateTimePicker
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 21
                  Format = 'MMMM yyyy'
                end
                object chkGroupByCardHolder: TCheckBox
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 17
                  Caption = 'Группировать по держателям карт'
                  OnClick = chkGroupByCardHolderClick
                end
                object chkShowClientSummary: TCheckBox
                  Left = 8
                  Top = 81
                  Width = 424
                  Height = 17
                  Caption = 'Подводить итог по клиентам'
                  OnClick = CB_ClientItogClick
                end
                object chkShowHolderSummary: TCheckBox
                  Left = 8
                  Top = 102
                  Width = 424
                  Height = 17
                  Caption = 'Подводить итог по держателям карт'
                  Enabled = False
                end
                object chkUseEKPurses: TCheckBox
                  Left = 8
                  Top = 123
                  Width = 424
                  Height = 17
                  Caption = 'Учитывать лимиты электронных кошельков'
                end
              end
            end
            object TabSheet45: TTabSheet
              Caption = '50'
              object GroupBox45: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label6: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object TabSheet46: TTabSheet
              Caption = '51'
              object GroupBox46: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label9: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Дата:'
                end
                object dtsBalAndLastNotice: TDateTimeSelector
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 21
                  Format = 'dd/MM/yyyy HH:mm:ss'
                end
              end
            end
            object TabSheet47: TTabSheet
              Caption = '52'
              object GroupBox49: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label22: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object TabSheet48: TTabSheet
              Caption = '53'
              object GroupBox50: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkShowLimitClnt: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Отображать лимиты по online-счету'
                  Checked = True
                  OnClick = chkShowLimitClntClick
                end
                object grpShowInfoCrd: TGroupBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 66
                  Caption = ''
                  object chkShowInfoCard: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Отображать информацию по картам'
                    Checked = True
                    OnClick = chkShowInfoCardClick
                  end
                  object chkShowLimitCard: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Отображать лимиты по картам'
                    Checked = True
                    OnClick = chkShowLimitCardClick
                  end
                end
                object chkShowInactiveSrv: TCheckBox
                  Left = 8
                  Top = 109
                  Width = 424
                  Height = 17
                  Caption = 'Отображать лимиты по неактивным услугам'
                  Checked = True
                end
              end
            end
            object TabSheet49: TTabSheet
              Caption = '54'
              object GroupBox51: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkGroupBySrv: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Детализация по услуге'
                end
                object chkShowOnlyOverFuelRate: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Выводить только превышения нормы расхода'
                end
                object GroupBox63: TGroupBox
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 90
                  Caption = ''
                  object chkOdometrSelCards: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'По картам'
                    OnClick = chkOdometrSelCardsClick
                  end
                  object edpOdometrCards: TEditPanel
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 41
                    Caption = 'Графические номера:'
                    CanDelete = True
                    OnClick = edpOdometrCardsClick
                    OnDeleteClick = edpOdometrCardsDeleteClick
                  end
                end
                object rgOdometrControl: TRadioGroup
                  Left = 8
                  Top = 154
                  Width = 424
                  Height = 58
                  Caption = 'Норма расхода топлива'
                  Items.Strings = (
                    'Общая для отчета'
                    'Использовать максимальный расход карты')
                  ItemIndex = 0
                  OnClick = rgOdometrControlClick
                end
                object nedNormOfFuelRate: TNumberEdit
                  Left = 8
                  Top = 216
                  Width = 424
                  Height = 21
                  DecimalPlaces = 1
                  DisplayFormat = ',0.0'
                  MaxLength = 10
                  OnKeyPress = nedNormOfFuelRateKeyPress
                end
                object chkShowOnlyOverCorvaneTank: TCheckBox
                  Left = 8
                  Top = 241
                  Width = 424
                  Height = 17
                  Caption = 'Выводить только превышения объёма бензобака ТС'
                end
                object chkShowOperation: TCheckBox
                  Left = 8
                  Top = 262
                  Width = 424
                  Height = 17
                  Caption = 'Выводить тип операции'
                  Checked = True
                end
                object chkShowCostPerKm: TCheckBox
                  Left = 8
                  Top = 283
                  Width = 424
                  Height = 17
                  Caption = 'Выводить стоимость 1 км'
                  Checked = True
                end
                object chkShowCurrentKm: TCheckBox
                  Left = 8
                  Top = 304
                  Width = 424
                  Height = 17
                  Caption = 'Выводить текущее показание одометра'
                end
                object pnlOdometrService: TEditPanel
                  Left = 8
                  Top = 325
                  Width = 424
                  Height = 41
                  Caption = 'Услуги:'
                  CanDelete = True
                  OnClick = pnlOdometrServiceClick
                  OnDeleteClick = pnlOdometrServiceDeleteClick
                end
              end
            end
            object TabSheet50: TTabSheet
              Caption = '55'
              object GroupBox52: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label3: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object TabSheet51: TTabSheet
              Caption = '56'
              object GroupBox53: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label23: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object TabSheet52: TTabSheet
              Caption = '57'
              object GroupBox54: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object GroupBox55: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 108
                  Caption = 'Online параметры карты'
                  object chkServTime: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Время обслуживания'
                    Checked = True
                  end
                  object chkServQuery: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Запросы обслуживания'
                    Checked = True
                  end
                  object chkLimitForSumm: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Лимит по сумме обслуживания'
                    Checked = True
                    OnClick = chkLimitForSummClick
                  end
                  object chkLimitForDebet: TCheckBox
                    Left = 8
                    Top = 81
                    Width = 408
                    Height = 17
                    Caption = 'Лимит по количеству дебетов'
                    Checked = True
                    OnClick = chkLimitForSummClick
                  end
                end
                object GroupBox56: TGroupBox
                  Left = 8
                  Top = 130
                  Width = 424
                  Height = 108
                  Caption = 'Online параметры кошелька'
                  object chkBalance: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Баланс'
                    Checked = True
                  end
                  object chkOverdraft: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Овердрафт'
                    Checked = True
                  end
                  object chkLimitType: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Вид лимита'
                    Checked = True
                  end
                  object chkLimitSize: TCheckBox
                    Left = 8
                    Top = 81
                    Width = 408
                    Height = 17
                    Caption = 'Размер лимита'
                    Checked = True
                    Enabled = False
                  end
                end
                object chkEK: TCheckBox
                  Left = 8
                  Top = 242
                  Width = 424
                  Height = 17
                  Caption = 'Кошельки карт'
                  Checked = True
                  OnClick = chkLimitForSummClick
                end
              end
            end
            object TabSheet53: TTabSheet
              Caption = '58'
              object GroupBox57: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label24: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Не обслуживавшиеся с даты'
                end
                object Label25: TLabel
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 13
                  Caption = 'Учитывать карты выданные до'
                end
                object dtsDateNotService: TDateTimeSelector
                  Left = 8
                  Top = 52
                  Width = 424
                  Height = 21
                  Format = 'dd.MM.yyyy HH:mm:ss'
                end
                object dtpDistributedDate: TDateTimePicker
                  Left = 8
                  Top = 77
                  Width = 424
                  Height = 21
                end
              end
            end
            object TabSheet54: TTabSheet
              Caption = '59'
              object GroupBox58: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkCertificateActOfSellingEmpty2: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Выводить клиентов без транзакций'
                  Checked = True
                end
                object chkUseBuxServiceName2: TCheckBox
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Использовать бух. названия услуг'
                end
                object chkIsRound2: TCheckBox
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 17
                  Caption = 'Округлять стоимостные значения до целых'
                  Checked = True
                end
                object chkINN2: TCheckBox
                  Left = 8
                  Top = 81
                  Width = 424
                  Height = 17
                  Caption = 'Выводить УНН как ИНН'
                end
                object chkCurrentClientCards2: TCheckBox
                  Left = 8
                  Top = 102
                  Width = 424
                  Height = 17
                  Caption = 'Только с учетом текущих карт клиента'
                  Checked = True
                end
                object chkMFO2: TCheckBox
                  Left = 8
                  Top = 123
                  Width = 424
                  Height = 17
                  Caption = 'Выводить К/С как МФО'
                  Checked = True
                end
                object chkShowCardHolder2: TCheckBox
                  Left = 8
                  Top = 144
                  Width = 424
                  Height = 17
                  Caption = 'Отображать держателей карт'
                end
                object chkShowDiscountVat2: TCheckBox
                  Left = 8
                  Top = 165
                  Width = 424
                  Height = 17
                  Caption = 'Отображать НДС скидки'
                end
                object chkGroupByPOS: TCheckBox
                  Left = 8
                  Top = 186
                  Width = 424
                  Height = 17
                  Caption = 'Сортировать по ТО'
                end
              end
            end
            object TabSheet55: TTabSheet
              Caption = '60'
              object GroupBox59: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label26: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object ts1: TTabSheet
              Caption = '61'
              object GroupBox62: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object GroupBox66: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 272
                  Caption = ''
                  object lbFormatCover: TLabel
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 13
                    Caption = 'Размер конверта'
                  end
                  object lbPometa: TLabel
                    Left = 8
                    Top = 35
                    Width = 408
                    Height = 13
                    Caption = 'Помета'
                  end
                  object chOtherViewCover: TCheckBox
                    Left = 8
                    Top = 52
                    Width = 408
                    Height = 17
                    Caption = 'Другой вид конверта '
                  end
                  object chWithTranzaction: TCheckBox
                    Left = 8
                    Top = 73
                    Width = 408
                    Height = 17
                    Caption = 'С учётом транзакций обслуживания'
                  end
                  object chPrintIDClient: TCheckBox
                    Left = 8
                    Top = 94
                    Width = 408
                    Height = 17
                    Caption = 'Печать номера клиента'
                  end
                  object chFormatCover: TComboBox
                    Left = 8
                    Top = 115
                    Width = 408
                    Height = 21
                    Items.Strings = (
                      'С4'
                      'С5'
                      'Е65')
                    Text = 'С4'
                    ItemIndex = 0
                  end
                  object rgrCodeStamp: TRadioGroup
                    Left = 8
                    Top = 140
                    Width = 408
                    Height = 76
                    Caption = ' Кодовый штамп '
                    Items.Strings = (
                      'Из адреса'
                      'Трафарет'
                      'Нет')
                    ItemIndex = 0
                  end
                  object chPrintDogovor: TCheckBox
                    Left = 8
                    Top = 220
                    Width = 408
                    Height = 17
                    Caption = 'Печать договора'
                    Checked = True
                  end
                  object edPometa: TEdit
                    Left = 8
                    Top = 241
                    Width = 408
                    Height = 21
                    MaxLength = 100
                  end
                end
              end
            end
            object ts2: TTabSheet
              Caption = '62'
              object GroupBox60: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object edpSrvList3: TEditPanel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 41
                  Caption = 'Услуги:'
                  CanDelete = True
                  OnClick = edpSrvList3Click
                  OnDeleteClick = edpSrvList3DeleteClick
                end
              end
            end
            object TabSheet56: TTabSheet
              Caption = '63'
              object GroupBox64: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object Label27: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Дата:'
                end
                object GroupBox65: TGroupBox
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 476
                  Caption = 'Фразы для шаблона'
                  object edArrearsPhrase0: TEdit
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 21
                    MaxLength = 180
                  end
                  object mmArrearsPhrase1: TMemo
                    Left = 8
                    Top = 43
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object mmArrearsPhrase2: TMemo
                    Left = 8
                    Top = 104
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object mmArrearsPhrase3: TMemo
                    Left = 8
                    Top = 165
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object mmArrearsPhrase4: TMemo
                    Left = 8
                    Top = 226
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object mmArrearsPhrase5: TMemo
                    Left = 8
                    Top = 287
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object mmArrearsPhrase6: TMemo
                    Left = 8
                    Top = 348
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                  object mmArrearsPhrase7: TMemo
                    Left = 8
                    Top = 409
                    Width = 408
                    Height = 57
                    MaxLength = 880
                  end
                end
                object dtmDateOf: TDateTimeSelector
                  Left = 8
                  Top = 515
                  Width = 424
                  Height = 21
                  Format = 'dd/MM/yyyy HH:mm:ss'
                end
                object chOthHead: TCheckBox
                  Left = 8
                  Top = 540
                  Width = 424
                  Height = 17
                  Caption = 'Другой заголовок/подпись'
                end
                object chOthBody: TCheckBox
                  Left = 8
                  Top = 561
                  Width = 424
                  Height = 17
                  Caption = 'Другое содержание'
                end
              end
            end
            object tsClientAccountTurnover: TTabSheet
              Caption = '64'
              object grp64: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object rgSortBy: TRadioGroup
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 58
                  Caption = '  Сортировать по  '
                  Items.Strings = (
                    'Дате'
                    'Клиенту')
                  ItemIndex = 0
                end
                object edpanAccountOperations: TEditPanel
                  Left = 8
                  Top = 80
                  Width = 424
                  Height = 41
                  Caption = 'Причины изменения счетов:'
                  CanDelete = True
                  OnClick = edpanAccountOperationsClick
                  OnDeleteClick = edpanAccountOperationsDeleteClick
                end
                object chkNameForReport: TCheckBox
                  Left = 8
                  Top = 125
                  Width = 424
                  Height = 17
                  Caption = 'Фирмы - использовать "Название для отчетов"'
                  Enabled = False
                  Tag = 2
                end
              end
            end
            object tsDocReturn: TTabSheet
              Caption = '65'
              object gbDocReturn: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object lblDocReturn: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Параметры для данного отчета не предусмотрены'
                end
              end
            end
            object ts66: TTabSheet
              Caption = '66'
              object gbStmtOnSales3: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object lblCalcDiscountAsTarifDif: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Рассчитывать скидку как разницу между базовым и дополнительным тарифом ЛСП'
                  FocusControl = chkCalcDiscountAsTarifDif
                  OnClick = lbl2Click
                end
                object lblReportFooterPhrase: TLabel
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 13
                  Caption = 'Фраза для подвала отчета'
                end
                object chkShowClientsWithoutTrns: TCheckBox
                  Left = 8
                  Top = 52
                  Width = 424
                  Height = 17
                  Caption = 'Выводить клиентов без транзакций'
                  Checked = True
                end
                object chkShowAccSrvNames: TCheckBox
                  Left = 8
                  Top = 73
                  Width = 424
                  Height = 17
                  Caption = 'Использовать бух. названия услуг'
                end
                object chkIncOnlyCurCards: TCheckBox
                  Left = 8
                  Top = 94
                  Width = 424
                  Height = 17
                  Caption = 'Только с учетом текущих карт клиента'
                  Checked = True
                end
                object chkShowCardHolders: TCheckBox
                  Left = 8
                  Top = 115
                  Width = 424
                  Height = 17
                  Caption = 'Отображать держателей карт'
                end
                object chkShowVATDiscount: TCheckBox
                  Left = 8
                  Top = 136
                  Width = 424
                  Height = 17
                  Caption = 'Отображать НДС скидки'
                end
                object chkCalcDiscountAsTarifDif: TCheckBox
                  Left = 8
                  Top = 157
                  Width = 424
                  Height = 17
                  Caption = ''
                end
                object mmoReportFooter: TMemo
                  Left = 8
                  Top = 178
                  Width = 424
                  Height = 57
                  MaxLength = 352
                end
              end
            end
            object ts3: TTabSheet
              Caption = '67'
              object grp1: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object lbl4: TLabel
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 13
                  Caption = 'Месяц'
                end
                object grp2: TGroupBox
                  Left = 8
                  Top = 35
                  Width = 424
                  Height = 90
                  Caption = ''
                  object chkOdometrSelCards2: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'По картам'
                    OnClick = chkOdometrSelCardsClick
                  end
                  object edtpnlOdometrCards2: TEditPanel
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 41
                    Caption = 'Графические номера:'
                    CanDelete = True
                    OnClick = edpOdometrCardsClick
                    OnDeleteClick = edpOdometrCardsDeleteClick
                  end
                end
                object rgOdometrControl2: TRadioGroup
                  Left = 8
                  Top = 129
                  Width = 424
                  Height = 58
                  Caption = 'Норма расхода топлива'
                  Items.Strings = (
                    'Общая для отчета'
                    'Использовать максимальный расход карты')
                  ItemIndex = 0
                  OnClick = rgOdometrControl2Click
                end
                object edtNormOfFuelRate2: TNumberEdit
                  Left = 8
                  Top = 191
                  Width = 424
                  Height = 21
                  DecimalPlaces = 1
                  DisplayFormat = ',0.0'
                  MaxLength = 10
                  OnKeyPress = nedNormOfFuelRateKeyPress
                end
                object dtpReportingMonth: TDateTimePicker
                  Left = 8
                  Top = 216
                  Width = 424
                  Height = 21
                  Format = 'MMMM yyyy'
                end
                object pnlOdometr2Service: TEditPanel
                  Left = 8
                  Top = 241
                  Width = 424
                  Height = 41
                  Caption = 'Услуги:'
                  CanDelete = True
                  OnClick = pnlOdometr2ServiceClick
                  OnDeleteClick = pnlOdometr2ServiceDeleteClick
                end
              end
            end
            object TabSheet57: TTabSheet
              Caption = '68'
              object GroupBox67: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object GroupBox68: TGroupBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 87
                  Caption = 'Отображать значения информационного и сигнального порогов'
                  object chkShowSLBarrier: TCheckBox
                    Left = 8
                    Top = 18
                    Width = 408
                    Height = 17
                    Caption = 'Суточный лимит'
                  end
                  object chkShowWLBarrier: TCheckBox
                    Left = 8
                    Top = 39
                    Width = 408
                    Height = 17
                    Caption = 'Недельный лимит'
                  end
                  object chkShowMLBarrier: TCheckBox
                    Left = 8
                    Top = 60
                    Width = 408
                    Height = 17
                    Caption = 'Месячный лимит'
                  end
                end
              end
            end
            object TabSheet58: TTabSheet
              Caption = '69'
              object GroupBox69: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object chkTotals: TCheckBox
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'Подводить итоги'
                end
                object edpDinamicsService: TEditPanel
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 41
                  Caption = 'Услуги:'
                  CanDelete = True
                  OnClick = edpDinamicsServiceClick
                  OnDeleteClick = edpDinamicsServiceDeleteClick
                end
              end
            end
            object TabSheet59: TTabSheet
              Caption = '70'
              object GroupBox70: TGroupBox
                Left = 0
                Top = 0
                Width = 442
                Height = 520
                Align = alClient
                Caption = ''
                object SelectSMS0: TRadioButton
                  Left = 8
                  Top = 18
                  Width = 424
                  Height = 17
                  Caption = 'С группировкой по клиентам'
                  Checked = True
                end
                object SelectSMS1: TRadioButton
                  Left = 8
                  Top = 39
                  Width = 424
                  Height = 17
                  Caption = 'Детализированный отчет'
                end
                object SelectSMS2: TRadioButton
                  Left = 8
                  Top = 60
                  Width = 424
                  Height = 17
                  Caption = 'С группировкой по клиентам и типу сообщения'
                end
              end
            end
          end
        end
        object Panel10: TPanel
          Left = 0
          Top = 600
          Width = 450
          Height = 25
          Align = alBottom
          BevelOuter = bvNone
          object CB_NewPage: TCheckBox
            Left = 8
            Top = 4
            Width = 300
            Height = 17
            Caption = 'Разделять по клиентам'
            OnClick = CB_NewPageClick
          end
        end
      end
    end
  end
  inherited ActionList1: TActionList
    object SelectClientFromGroup: TAction
      Category = 'Клиенты'
      Hint = 'Выделить по группе клиентов'
      OnExecute = SelectClientFromGroupExecute
    end
    object acSetSignPerson: TAction
      Category = 'Клиенты'
      Caption = 'Определение дополнительных параметров'
      Hint = 'Определение дополнительных параметров'
      OnExecute = acSetSignPersonExecute
    end
  end
  inherited OraQuery1: TOraQuery
    SQL.Strings = (
      'SELECT DECODE(x.guid_service, NULL, ''-'', ''+'') AS rcheck, 0 AS predcheck,'
      '       v.name, v.CLIENTType, v.INN, v.kpp, v.pasport, v.adress, v.dogovor, v.id, v.WHO,'
      '       v.IN_WORK, v.OKPO, v.ROWID_QUERY, v.name_for_report, v.E_MAIL, v.contact_face,'
      '       v.RCHECK AS RCHECK_1, v.REAL_ADDRESS, v.block_day, v.block_month, v.block_week,'
      '       v.sign_person, v.warrant_use_view,'
      '       NVL(crds.online_cardtype_a, 0) AS online_cardtype_a,'
      '       NVL(crds.online_cardtype_b, 0) AS online_cardtype_b,'
      '       NVL(crds.online_cardtype_c, 0) AS online_cardtype_c,'
      '       NVL(crds.online_cardtype_d, 0) AS online_cardtype_d,'
      '       NVL(crds.online_cardtype_f, 0) AS online_cardtype_f'
      '  FROM &shema.v_bglclient v'
      '  LEFT JOIN x$order_lines_report x'
      '    ON &guid_service = x.guid_service AND &name_query = x.name_query'
      '   AND v.rowid_query = x.rowid_query'
      '  LEFT JOIN (SELECT c.id_vladeltza,'
      '                    DECODE(c.id_prinadlejnosti, 2, 1, 3, 0) AS id_prinadlejnosti,'
      '                    MAX(DECODE(ooc.online_cardtype, 1, 1, 0)) AS online_cardtype_a,'
      '                    MAX(DECODE(ooc.online_cardtype, 2, 1, 0)) AS online_cardtype_b,'
      '                    MAX(DECODE(ooc.online_cardtype, 3, 1, 0)) AS online_cardtype_c,'
      '                    MAX(DECODE(ooc.online_cardtype, 4, 1, 0)) AS online_cardtype_d,'
      '                    MAX(DECODE(ooc.online_cardtype, 6, 1, 0)) AS online_cardtype_f'
      '             FROM &shema.v_kv_onl_cards ooc'
      '             JOIN &shema.v_drkv_ECFIL012 c ON c.id_karty = ooc.id_karty'
      '             GROUP BY c.id_vladeltza, DECODE(c.id_prinadlejnosti, 2, 1, 3, 0)) crds'
      '    ON crds.id_vladeltza = v.id AND crds.id_prinadlejnosti = v.who'
      '&ORDER &field')
    Macros = <
      item
        Name = 'shema'
      end
      item
        Name = 'GUID_SERVICE'
        Value = '''4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0'''
      end
      item
        Name = 'NAME_QUERY'
        Value = '''OraQuery1'''
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'ID'
      end>
    AfterExecute = QueryAfterExecute
    AfterScroll = QueryAfterScroll
    OnCalcFields = QueryCalcFields
    object OraQuery1NAME: TStringField
      FieldName = 'NAME'
      Size = 40
      Visible = False
    end
    object OraQuery1RCHECK: TStringField
      FieldName = 'RCHECK'
      DisplayLabel = 'В отчет'
      Size = 1
      OnChange = OraQuery1RCHECKChange
    end
    object OraQuery1CLIENTTYPE: TFloatField
      FieldName = 'CLIENTTYPE'
    end
    object OraQuery1PREDCHECK: TFloatField
      FieldName = 'PREDCHECK'
      Visible = False
    end
    object OraQuery1Client_Full_Name: TStringField
      FieldKind = fkCalculated
      FieldName = 'Client_Full_Name'
      DisplayLabel = '[№ Клиента] Название'
      Size = 256
      Calculated = True
    end
    object OraQuery1INN: TStringField
      FieldName = 'INN'
      DisplayLabel = 'ИНН'
      Size = 30
    end
    object OraQuery1KPP: TStringField
      FieldName = 'KPP'
      DisplayLabel = 'КПП'
      Size = 30
    end
    object OraQuery1PASPORT: TStringField
      FieldName = 'PASPORT'
      DisplayLabel = 'Информация'
      Size = 100
    end
    object OraQuery1ADRESS: TStringField
      FieldName = 'ADRESS'
      DisplayLabel = 'Адрес'
      Size = 255
    end
    object OraQuery1DOGOVOR: TStringField
      FieldName = 'DOGOVOR'
      DisplayLabel = 'Договор'
      Size = 255
    end
    object OraQuery1ID: TFloatField
      FieldName = 'ID'
      DisplayLabel = '№ Клиента'
      Visible = False
    end
    object OraQuery1WHO: TFloatField
      FieldName = 'WHO'
      Visible = False
    end
    object OraQuery1IN_WORK: TFloatField
      FieldName = 'IN_WORK'
      Visible = False
    end
    object OraQuery1OKPO: TStringField
      FieldName = 'OKPO'
      Size = 10
      Visible = False
    end
    object OraQuery1ROWID_QUERY: TStringField
      FieldName = 'ROWID_QUERY'
      Size = 18
      Visible = False
    end
    object OraQuery1NAME_FOR_REPORT: TStringField
      FieldName = 'NAME_FOR_REPORT'
      Size = 500
      Visible = False
    end
    object OraQuery1CONTACT_FACE: TStringField
      FieldName = 'CONTACT_FACE'
      Size = 40
      Visible = False
    end
    object OraQuery1RCHECK_1: TStringField
      FieldName = 'RCHECK_1'
      Size = 1
      Visible = False
    end
    object OraQuery1E_MAIL: TStringField
      FieldName = 'E_MAIL'
      DisplayLabel = 'Эл. адрес'
      Size = 100
    end
    object OraQuery1REAL_ADDRESS: TStringField
      FieldName = 'REAL_ADDRESS'
      DisplayLabel = 'Фактический адрес клиента'
      Size = 100
    end
    object OraQuery1BLOCK_DAY: TStringField
      FieldName = 'BLOCK_DAY'
      DisplayLabel = 'Автоблокировка по СЛ'
      Size = 21
    end
    object OraQuery1BLOCK_MONTH: TStringField
      FieldName = 'BLOCK_MONTH'
      DisplayLabel = 'Автоблокировка по МЛ'
      Size = 21
    end
    object OraQuery1BLOCK_WEEK: TStringField
      FieldName = 'BLOCK_WEEK'
      DisplayLabel = 'Автоблокировка по НЛ'
      Size = 21
    end
    object OraQuery1SIGN_PERSON: TFloatField
      FieldName = 'SIGN_PERSON'
      Visible = False
    end
    object OraQuery1WARRANT_USE_VIEW: TStringField
      FieldName = 'WARRANT_USE_VIEW'
      DisplayLabel = 'Использовать доверенность'
      Size = 10
    end
    object OraQuery1ONLINE_CARDTYPE_A: TFloatField
      FieldName = 'ONLINE_CARDTYPE_A'
      Visible = False
    end
    object OraQuery1ONLINE_CARDTYPE_B: TFloatField
      FieldName = 'ONLINE_CARDTYPE_B'
      Visible = False
    end
    object OraQuery1ONLINE_CARDTYPE_C: TFloatField
      FieldName = 'ONLINE_CARDTYPE_C'
      Visible = False
    end
    object OraQuery1ONLINE_CARDTYPE_D: TFloatField
      FieldName = 'ONLINE_CARDTYPE_D'
      Visible = False
    end
    object OraQuery1ONLINE_CARDTYPE_F: TFloatField
      FieldName = 'ONLINE_CARDTYPE_F'
      Visible = False
    end
  end
  object DataSource1: TDataSource
    DataSet = OraQuery1
  end
  object Q_Group: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT  DECODE(X.GUID_SERVICE, NULL, ''-'', ''+'') AS RCHECK, '
      '0 as PREDCHECK, V.* '
      '  FROM &SHEMA.V_GROUP V'
      '  LEFT JOIN X$ORDER_LINES_REPORT X'
      '    ON &GUID_SERVICE = X.GUID_SERVICE AND &NAME_QUERY = X.NAME_QUERY'
      '   AND V.ROWID_QUERY = X.ROWID_QUERY'
      '&ORDER &FIELD')
    Macros = <
      item
        Name = 'shema'
      end
      item
        Name = 'GUID_SERVICE'
        Value = '''4832D6CC-00BA-42EF-B1FB-B2EF30AC0BE0'''
      end
      item
        Name = 'NAME_QUERY'
        Value = '''Q_Group'''
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'NAME'
      end>
    LocalUpdate = True
    SQLInsert.Strings = (
      'begin'
      'null;'
      'end;')
    SQLUpdate.Strings = (
      'begin'
      'null;'
      'end;')
    SQLRefresh.Strings = (
      'WHERE'
      '  ID = :ID')
    Filtered = True
    AfterExecute = QueryAfterExecute
    AfterScroll = QueryAfterScroll
    OnCalcFields = QueryCalcFields
    object Q_GroupRCHECK: TStringField
      FieldName = 'RCHECK'
      DisplayLabel = 'В отчет'
      Size = 1
      OnChange = Q_GroupRCHECKChange
    end
    object Q_GroupPREDCHECK: TFloatField
      FieldName = 'PREDCHECK'
      Visible = False
    end
    object Q_GroupGroup_Full_Name: TStringField
      FieldKind = fkCalculated
      FieldName = 'Group_Full_Name'
      DisplayLabel = '[№ группы] Название'
      Size = 120
      Calculated = True
    end
    object Q_GroupID: TFloatField
      FieldName = 'ID'
      DisplayLabel = '№ Группы'
      Visible = False
      Required = True
    end
    object Q_GroupWHO: TFloatField
      FieldName = 'WHO'
      Visible = False
    end
    object Q_GroupNAME: TStringField
      FieldName = 'NAME'
      DisplayLabel = 'Название'
      Size = 120
      Visible = False
      Required = True
    end
    object Q_GroupROWID_QUERY: TStringField
      FieldName = 'ROWID_QUERY'
      Size = 18
      Visible = False
    end
  end
  object DS_Group: TDataSource
    DataSet = Q_Group
  end
  object Q_GroupItems: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT cl.id, cl.who, cl.id_group, cl.in_work, cl.NAME, cl.pasport, cl.adress, cl.dogovor,'
      '       cl.inn, cl.kpp, cl.okpo, cl.name_for_report, cl.e_mail,'
      '       ''+'' AS rcheck, ''+'' AS rcheck_1, 0 AS predcheck, cl.clienttype, cl.rowid_query,'
      '       '''' AS contact_face, cl.real_address, cl.block_day, cl.block_month, cl.sign_person,'
      '       NVL(crds.online_cardtype_a, 0) AS online_cardtype_a,'
      '       NVL(crds.online_cardtype_b, 0) AS online_cardtype_b,'
      '       NVL(crds.online_cardtype_c, 0) AS online_cardtype_c,'
      '       NVL(crds.online_cardtype_d, 0) AS online_cardtype_d,'
      '       NVL(crds.online_cardtype_f, 0) AS online_cardtype_f'
      '  FROM &shema.v_grpclient cl'
      '  LEFT JOIN (SELECT c.id_vladeltza,'
      '                    DECODE(c.id_prinadlejnosti, 2, 1, 3, 0) AS id_prinadlejnosti,'
      '                    MAX(DECODE(ooc.online_cardtype, 1, 1, 0)) AS online_cardtype_a,'
      '                    MAX(DECODE(ooc.online_cardtype, 2, 1, 0)) AS online_cardtype_b,'
      '                    MAX(DECODE(ooc.online_cardtype, 3, 1, 0)) AS online_cardtype_c,'
      '                    MAX(DECODE(ooc.online_cardtype, 4, 1, 0)) AS online_cardtype_d,'
      '                    MAX(DECODE(ooc.online_cardtype, 6, 1, 0)) AS online_cardtype_f'
      '             FROM &shema.v_kv_onl_cards ooc'
      '             JOIN &shema.v_drkv_ECFIL012 c ON c.gr_nomer = ooc.cardnum'
      '             GROUP BY c.id_vladeltza, DECODE(c.id_prinadlejnosti, 2, 1, 3, 0)) crds'
      '    ON crds.id_vladeltza = cl.id AND crds.id_prinadlejnosti = cl.who'
      ' WHERE cl.id_group = :id_group'
      '   AND cl.who = :who'
      '&ORDER &field')
    Macros = <
      item
        Name = 'shema'
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'ID'
      end>
    Params = <
      item
        DataType = ftInteger
        Name = 'id_group'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'who'
        ParamType = ptInput
      end>
    FetchAll = True
    SQLUpdate.Strings = (
      'begin'
      'null;'
      'end;')
    SQLRefresh.Strings = (
      'WHERE'
      '  ID = :ID')
    Filtered = True
    AfterExecute = QueryAfterExecute
    AfterScroll = QueryAfterScroll
    OnCalcFields = QueryCalcFields
    object Q_GroupItemsNAME: TStringField
      FieldName = 'NAME'
      Size = 40
      Visible = False
    end
    object Q_GroupItemsRCHECK: TStringField
      FieldName = 'RCHECK'
      DisplayLabel = 'В отчет'
      Size = 1
    end
    object Q_GroupItemsCLIENTTYPE: TFloatField
      FieldName = 'CLIENTTYPE'
    end
    object Q_GroupItemsPREDCHECK: TFloatField
      FieldName = 'PREDCHECK'
      Visible = False
    end
    object Q_GroupItemsClient_Full_Name: TStringField
      FieldKind = fkCalculated
      FieldName = 'Client_Full_Name'
      DisplayLabel = '[№ Клиента] Название'
      Size = 120
      Calculated = True
    end
    object Q_GroupItemsINN: TStringField
      FieldName = 'INN'
      DisplayLabel = 'ИНН'
      Size = 30
    end
    object Q_GroupItemsKPP: TStringField
      FieldName = 'KPP'
      DisplayLabel = 'КПП'
      Size = 30
    end
    object Q_GroupItemsPASPORT: TStringField
      FieldName = 'PASPORT'
      DisplayLabel = 'Информация'
      Size = 100
    end
    object Q_GroupItemsADRESS: TStringField
      FieldName = 'ADRESS'
      DisplayLabel = 'Адрес'
      Size = 255
    end
    object Q_GroupItemsDOGOVOR: TStringField
      FieldName = 'DOGOVOR'
      DisplayLabel = 'Договор'
      Size = 40
    end
    object Q_GroupItemsID: TFloatField
      FieldName = 'ID'
      DisplayLabel = '№ Клиента'
      Visible = False
    end
    object Q_GroupItemsWHO: TFloatField
      FieldName = 'WHO'
      Visible = False
    end
    object Q_GroupItemsID_GROUP: TFloatField
      FieldName = 'ID_GROUP'
      Visible = False
    end
    object Q_GroupItemsIN_WORK: TFloatField
      FieldName = 'IN_WORK'
      Visible = False
    end
    object Q_GroupItemsOKPO: TStringField
      FieldName = 'OKPO'
      Size = 10
      Visible = False
    end
    object Q_GroupItemsROWID_QUERY: TStringField
      FieldName = 'ROWID_QUERY'
      Size = 18
      Visible = False
    end
    object Q_GroupItemsNAME_FOR_REPORT: TStringField
      FieldName = 'NAME_FOR_REPORT'
      Size = 100
      Visible = False
    end
    object Q_GroupItemsCONTACT_FACE: TStringField
      FieldName = 'CONTACT_FACE'
      Size = 1
      Visible = False
    end
    object Q_GroupItemsRCHECK_1: TStringField
      FieldName = 'RCHECK_1'
      Size = 1
      Visible = False
    end
    object Q_GroupItemsE_MAIL: TStringField
      FieldName = 'E_MAIL'
      DisplayLabel = 'Эл. адрес'
      Size = 100
    end
    object Q_GroupItemsREAL_ADDRESS: TStringField
      FieldName = 'REAL_ADDRESS'
      DisplayLabel = 'Фактический адрес клиента'
      Size = 100
    end
    object Q_GroupItemsBLOCK_DAY: TStringField
      FieldName = 'BLOCK_DAY'
      DisplayLabel = 'Автоблокировка по СЛ'
      Size = 21
    end
    object Q_GroupItemsBLOCK_MONTH: TStringField
      FieldName = 'BLOCK_MONTH'
      DisplayLabel = 'Автоблокировка по МЛ'
      Size = 21
    end
    object Q_GroupItemsSIGN_PERSON: TFloatField
      FieldName = 'SIGN_PERSON'
      Visible = False
    end
    object Q_GroupItemsONLINE_CARDTYPE_A: TFloatField
      FieldName = 'ONLINE_CARDTYPE_A'
      Visible = False
    end
    object Q_GroupItemsONLINE_CARDTYPE_B: TFloatField
      FieldName = 'ONLINE_CARDTYPE_B'
      Visible = False
    end
    object Q_GroupItemsONLINE_CARDTYPE_C: TFloatField
      FieldName = 'ONLINE_CARDTYPE_C'
      Visible = False
    end
    object Q_GroupItemsONLINE_CARDTYPE_D: TFloatField
      FieldName = 'ONLINE_CARDTYPE_D'
      Visible = False
    end
    object Q_GroupItemsONLINE_CARDTYPE_F: TFloatField
      FieldName = 'ONLINE_CARDTYPE_F'
      Visible = False
    end
  end
  object DS_GroupItems: TDataSource
    DataSet = Q_GroupItems
  end
  object Q_CardClients: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT CE.rcheck, CE.ID, CE.GRAFNUM, CE.ELNUM, CE.ID_CLIENT, CE.WHO, CE.STATE, '
      'CE.CARDTYPE, CE.DATA_VYDACHI, CE.DATA_IZYATIYA, CE.OWNER, CE.NEW_CARD, CE.ID_SOSTOYANYA '
      'FROM &SHEMA.V_CARD_CLIENT CE'
      'WHERE CE.ID_CLIENT = : PID_CLIENT AND  CE.WHO = :PWHO'
      '&ORDER &FIELD')
    Macros = <
      item
        Name = 'SHEMA'
      end
      item
        Name = 'ORDER'
        Value = 'ORDER BY'
      end
      item
        Name = 'FIELD'
        Value = 'GRAFNUM'
      end>
    Params = <
      item
        DataType = ftInteger
        Name = 'PID_CLIENT'
        ParamType = ptInput
      end
      item
        DataType = ftInteger
        Name = 'PWHO'
        ParamType = ptInput
      end>
    LocalUpdate = True
    SQLInsert.Strings = (
      'BEGIN'
      'NULL;'
      'END;')
    SQLRefresh.Strings = (
      'BEGIN'
      'NULL;'
      'END;')
    MasterFields = 'ID; WHO'
    DetailFields = 'ID_CLIENT; WHO'
    object Q_CardClientsRCHECK: TStringField
      FieldName = 'RCHECK'
      DisplayLabel = 'Выбор'
      Size = 1
    end
    object Q_CardClientsID: TFloatField
      FieldName = 'ID'
      Visible = False
    end
    object Q_CardClientsGRAFNUM: TStringField
      FieldName = 'GRAFNUM'
      DisplayLabel = 'Графический номер'
      Size = 40
    end
    object Q_CardClientsELNUM: TStringField
      FieldName = 'ELNUM'
      Size = 24
      Visible = False
    end
    object Q_CardClientsID_CLIENT: TFloatField
      FieldName = 'ID_CLIENT'
    end
    object Q_CardClientsWHO: TFloatField
      FieldName = 'WHO'
      Visible = False
    end
    object Q_CardClientsSTATE: TStringField
      FieldName = 'STATE'
      DisplayLabel = 'Состояние'
      Size = 16
    end
    object Q_CardClientsCARDTYPE: TStringField
      FieldName = 'CARDTYPE'
      Size = 19
      Visible = False
    end
    object Q_CardClientsDATA_VYDACHI: TDateTimeField
      FieldName = 'DATA_VYDACHI'
      DisplayLabel = 'Дата выдачи'
    end
    object Q_CardClientsDATA_IZYATIYA: TStringField
      FieldName = 'DATA_IZYATIYA'
      DisplayLabel = 'Дата изъятия'
      Size = 9
    end
    object Q_CardClientsOWNER: TStringField
      FieldName = 'OWNER'
      DisplayLabel = 'Владелец'
      Size = 40
    end
    object Q_CardClientsNEW_CARD: TStringField
      FieldName = 'NEW_CARD'
      Size = 10
      Visible = False
    end
    object Q_CardClientsID_SOSTOYANYA: TFloatField
      FieldName = 'ID_SOSTOYANYA'
    end
  end
  object DS_TempReport: TClientDataSet
    object DS_TempReportNAME: TStringField
      FieldName = 'NAME'
      Size = 40
    end
    object DS_TempReportRCHECK: TStringField
      FieldName = 'RCHECK'
      Size = 1
      OnChange = OraQuery1RCHECKChange
    end
    object DS_TempReportCLIENTTYPE: TFloatField
      FieldName = 'CLIENTTYPE'
    end
    object DS_TempReportPREDCHECK: TFloatField
      FieldName = 'PREDCHECK'
    end
    object DS_TempReportClient_Full_Name: TStringField
      FieldKind = fkCalculated
      FieldName = 'Client_Full_Name'
      Size = 256
      Calculated = True
    end
    object DS_TempReportINN: TStringField
      FieldName = 'INN'
      Size = 30
    end
    object DS_TempReportKPP: TStringField
      FieldName = 'KPP'
      Size = 20
    end
    object DS_TempReportPASPORT: TStringField
      FieldName = 'PASPORT'
      Size = 100
    end
    object DS_TempReportADRESS: TStringField
      FieldName = 'ADRESS'
      Size = 255
    end
    object DS_TempReportDOGOVOR: TStringField
      FieldName = 'DOGOVOR'
      Size = 255
    end
    object DS_TempReportID: TFloatField
      FieldName = 'ID'
    end
    object DS_TempReportWHO: TFloatField
      FieldName = 'WHO'
    end
    object DS_TempReportIN_WORK: TFloatField
      FieldName = 'IN_WORK'
    end
    object DS_TempReportOKPO: TStringField
      FieldName = 'OKPO'
      Size = 10
    end
    object DS_TempReportROWID_QUERY: TStringField
      FieldName = 'ROWID_QUERY'
      Size = 18
    end
    object DS_TempReportNAME_FOR_REPORT: TStringField
      FieldName = 'NAME_FOR_REPORT'
      Size = 500
    end
    object DS_TempReportE_MAIL: TStringField
      FieldName = 'E_MAIL'
      Size = 100
    end
    object DS_TempReportCONTACT_FACE: TStringField
      FieldName = 'CONTACT_FACE'
      Size = 40
    end
    object DS_TempReportRCHECK_1: TStringField
      FieldName = 'RCHECK_1'
      Size = 1
    end
    object DS_TempReportREAL_ADDRESS: TStringField
      FieldName = 'REAL_ADDRESS'
      Size = 100
    end
    object DS_TempReportid_group: TFloatField
      FieldName = 'id_group'
    end
    object DS_TempReportname_group: TStringField
      FieldName = 'name_group'
      Size = 40
    end
    object DS_TempReportSIGN_PERSON: TIntegerField
      FieldName = 'SIGN_PERSON'
    end
  end
  object ospClearTempId: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.TEMPORARY_TABLES_PACK.CLEAR_X$TEMP_ID'
    Params = <
      item
        DataType = ftString
        Name = 'P_TYPE'
        ParamType = ptInput
        Size = 20
      end>
  end
  object stprocDeleteTempID: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.TEMPORARY_TABLES_PACK.CLEAR_X$TEMP_ID'
    Params = <
      item
        DataType = ftString
        Name = 'P_TYPE'
        ParamType = ptInput
        Size = 20
      end>
  end
  object ospInsertTempId: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.TEMPORARY_TABLES_PACK.INS_X$TEMP_ID'
    Params = <
      item
        DataType = ftString
        Name = 'P_TYPE'
        ParamType = ptInput
        Size = 20
      end
      item
        DataType = ftFloat
        Name = 'P_ID'
        ParamType = ptInput
      end>
  end
  object stprocInsTempID: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.TEMPORARY_TABLES_PACK.INS_X$TEMP_ID'
    Params = <
      item
        DataType = ftString
        Name = 'P_TYPE'
        ParamType = ptInput
        Size = 20
      end
      item
        DataType = ftFloat
        Name = 'P_ID'
        ParamType = ptInput
      end>
  end
  object oquSrvList: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT SRV.ID'
      '  FROM &shema.V_SERVICE SRV')
    Macros = <
      item
        Name = 'shema'
      end>
  end
  object oqAcquirers: TOraQuery
    Session = MainSession
    SQL.Strings = (
      'SELECT *'
      '  FROM &shema.V_KV_EMITENT_FILIAL')
    Macros = <
      item
        Name = 'shema'
      end>
    object oqAcquirersID_EMITENT: TFloatField
      FieldName = 'ID_EMITENT'
    end
    object oqAcquirersID_FILIALA: TFloatField
      FieldName = 'ID_FILIALA'
    end
  end
  object opBALANCEPACK: TOraPackage
    Session = MainSession
    PackageName = 'xxx.BALANCEPACK'
  end
  object ospCheckOnline: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.CHECK_ONLINE'
    Params = <
      item
        DataType = ftFloat
        Name = 'RESULT'
        ParamType = ptOutput
      end>
  end
  object ospIsTable: TOraStoredProc
    Session = MainSession
    StoredProcName = 'xxx.PARAM_PACK.IS_TABLE'
    Params = <
      item
        DataType = ftFloat
        Name = 'RESULT'
        ParamType = ptOutput
      end
      item
        DataType = ftString
        Name = 'P_TABLE'
        ParamType = ptInput
        Size = 30
      end>
  end
end
